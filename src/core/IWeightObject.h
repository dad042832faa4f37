#pragma once
// Anything a weighted random pick can choose from.
class IWeightObject {
public:
    virtual ~IWeightObject() = default;
    virtual int weight() const = 0;
};
