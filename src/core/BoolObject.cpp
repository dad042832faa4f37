/*
 * Keeps a signed tally of votes and answers with the default only while that tally is exactly
 * zero.
 */
#include "core/BoolObject.h"

void BoolObject::setResult(bool vote) {
    _count += vote ? _b : _a;
    _result = _count == 0 ? _originResult : !_originResult;
}

void BoolObject::reset(bool originResult) {
    _originResult = _result = originResult;
    _a = originResult ? 1 : -1;
    _b = originResult ? -1 : 1;
    _count = 0;
}

void BoolObject::clear() {
    reset(_originResult);
}
