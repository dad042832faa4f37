#pragma once
// A counted boolean vote: every vote for the non-default answer must be
// matched by one vote for the default before the default answer comes back.
class BoolObject {
public:
    explicit BoolObject(bool originResult = true) { reset(originResult); }

    bool result() const { return _result; }
    void setResult(bool vote);
    // A new default answer; forgets every vote.
    void reset(bool originResult);
    // Forgets every vote and keeps the default answer.
    void clear();

    int count() const { return _count; }
    bool originResult() const { return _originResult; }

private:
    int _count = 0;
    bool _originResult = true;
    bool _result = true;
    int _a = 1;
    int _b = -1;
};
