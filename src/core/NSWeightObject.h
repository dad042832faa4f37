#pragma once
// A parameter object with an id and a weight for weighted picks.
#include "core/IWeightObject.h"
#include "core/NSConfigObject.h"

class NSWeightObject : public NSConfigObject, public IWeightObject {
public:
    int weight() const override { return weight_; }
    void setWeight(int value) { weight_ = value; }

    using NSConfigObject::initialize;
    // weight from "weight" (0 if absent), then as NSConfigObject.
    void initialize(const QuillFrameWork::ValueMap& parameters) override;
    void initialize(const std::string& key, const QuillFrameWork::ValueMap& parameters) override;

protected:
    std::unique_ptr<NSObject> clone() const override;

private:
    int weight_ = 0;
};
