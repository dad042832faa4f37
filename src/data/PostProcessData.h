#pragma once
// One screen effect (table PostProcessParm): its kind and its parameters as
// a JSON object.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"
#include "core/Value.h"

#include <string>

namespace QuillFrameWork {

class PostProcessData : public BaseDataClass {
public:
    PostProcessData() = default;
    explicit PostProcessData(int id);

    static const ColumnList<PostProcessData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<PostProcessData>(*this); }

    // The configuration class of the kind ("TransitionPostConfig", ...;
    // "BasePostProcessConfig" for any other kind) and of its effect object
    // (empty for an unknown kind). The screen effects create them by name
    // and hand the configuration `paraValues`.
    std::string configClassName() const;
    std::string objectClassName() const;

    std::string type;
    std::string para;

    // para read as a JSON object; none when para is not a JSON object.
    Value paraValues;

private:
    void parsePara(RowReader* reader);
};

} // namespace QuillFrameWork
