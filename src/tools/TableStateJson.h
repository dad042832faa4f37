#pragma once
// The JSON lines of `quill-sim run`: one per step, with the step's number
// (from 1), its kind, whether it could be done (and why not), and the
// table as it stands after it:
//
//   {"step":3,"action":"drag","ok":true,"battleResult":"None","order":7,
//    "state":"Deal","popup":null,"talking":false,"frame":1234,
//    "slots":{"heart":{"id":1,"type":"Player","point":9,"maxPoint":10,
//             "life":1,"defence":0,"round":0,"state":"Stay","skills":[]}}}
#include "tools/TableState.h"

#include <string>

namespace QuillTools {

struct StepOutcome;

class TableStateJson {
public:
    // The table's fields, as a JSON object text.
    static std::string state(const TableState& table);
    static std::string stepLine(int step, const std::string& action, const StepOutcome& outcome,
                                const TableState& table, long long frame);
};

} // namespace QuillTools
