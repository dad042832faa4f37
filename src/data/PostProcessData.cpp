/*
 * Fills a screen effect from its table row and parses its para text into paraValues. Both ways in,
 * by row id and through a RowReader, end in parsePara; it reports a fault only when given a
 * reader.
 */
#include "data/PostProcessData.h"

namespace QuillFrameWork {
namespace {

bool isKnownKind(const std::string& type) { return type == "Transition" || type == "Refraction" || type == "Overlay"; }

} // namespace

PostProcessData::PostProcessData(int rowId) {
    if (GetClassByParm(*this, EnumParmCsvType::PostProcessParm, rowId)) parsePara(nullptr);
}

const ColumnList<PostProcessData>& PostProcessData::columns() {
    static const ColumnList<PostProcessData> list = {
        {"type", &PostProcessData::type},
        {"para", &PostProcessData::para},
    };
    return list;
}

void PostProcessData::readRow(RowReader& reader) {
    id = reader.id();
    // Must come before parsePara, which reads the para member filled here.
    reader.readColumns(*this);
    parsePara(reader.collectsProblems() ? &reader : nullptr);
}

// A faulty para starts the effect with its defaults; only the checker
// reports it.
void PostProcessData::parsePara(RowReader* reader) {
    bool ok = false;
    Value parsed = Value::fromJson(para, &ok);
    // An empty cell arrives as "0", which is valid JSON but no object, so paraValues ends up as
    // none.
    if (ok && parsed.kind() == Value::Kind::Map) {
        paraValues = std::move(parsed);
        return;
    }
    paraValues = Value();
    if (reader) reader->fail("para", para, ok ? "is JSON but not a JSON object" : "is not valid JSON");
}

std::string PostProcessData::configClassName() const {
    // "Overlay" gives "OverlayPostConfig"; the match is exact, including case.
    return isKnownKind(type) ? type + "PostConfig" : "BasePostProcessConfig";
}

std::string PostProcessData::objectClassName() const { return isKnownKind(type) ? type + "PostObject" : ""; }

} // namespace QuillFrameWork
