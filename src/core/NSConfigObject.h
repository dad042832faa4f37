#pragma once
// A parameter object with an integer id, from "id" or from the row key.
#include "core/NSObject.h"

class NSConfigObject : public NSObject {
public:
    int id = 0;

    using NSObject::initialize;
    // id from "id" (0 if absent), then initializeByParameters.
    void initialize(const QuillFrameWork::ValueMap& parameters) override;
    // id from the key read as an integer (0 and a warning if it is not one),
    // then initializeByParameters.
    void initialize(const std::string& key, const QuillFrameWork::ValueMap& parameters) override;

protected:
    std::unique_ptr<NSObject> clone() const override;
};
