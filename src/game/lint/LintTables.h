#pragma once
// Every content table read the checking way: faults are collected, rows
// that can be read become records, and each record remembers its row so
// that later checks can point at a cell.
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/CardSkillData.h"
#include "data/ConfigData.h"
#include "data/DeskData.h"
#include "data/LootData.h"
#include "data/ParmTable.h"
#include "data/PostProcessData.h"
#include "data/SightData.h"
#include "data/TableProblem.h"
#include "data/TalkingData.h"
#include "data/TextTableReader.h"
#include "core/GameVocabulary.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace QuillLint {

using QuillFrameWork::TableProblem;
using QuillFrameWork::TableProblems;

// One parameter table and its records.
template <class R>
struct LintTable {
    QuillFrameWork::EnumParmCsvType kind;
    std::string file; // as shown in messages
    bool present = false;
    QuillFrameWork::ParmTable table;
    std::map<int, R> records;
    std::vector<const R*> inFileOrder;

    const R* find(int id) const {
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    }
    int lineOf(int id) const {
        const QuillFrameWork::ParmRow* row = table.find(id);
        return row ? row->line : 1;
    }
    // 1-based cell number of a column, 1 when the header lacks it.
    int columnOf(std::string_view column) const {
        if (const QuillFrameWork::ParmRow* header = table.header())
            for (size_t c = 1; c < header->cells.size(); ++c)
                if (header->cells[c] == column) return static_cast<int>(c) + 1;
        return 1;
    }
};

struct LintTexts {
    std::string language; // "ch" or "en"
    std::string file;
    bool present = false;
    QuillFrameWork::TextTable table;

    bool has(int id) const { return table.texts.count(id) > 0; }
};

class LintTables {
public:
    // Reads everything under `root` (a resources folder); faults go to `problems`.
    void load(const std::string& root, TableProblems& problems);

    LintTable<QuillFrameWork::ConfigData> config;
    LintTable<QuillFrameWork::DeskData> desks;
    LintTable<QuillFrameWork::CardData> cards;
    LintTable<QuillFrameWork::CardEventData> cardEvents;
    LintTable<QuillFrameWork::CardSkillData> skills;
    LintTable<QuillFrameWork::TalkingData> talkings;
    LintTable<QuillFrameWork::SightData> sights;
    LintTable<QuillFrameWork::PostProcessData> postProcesses;
    LintTable<QuillFrameWork::LootData> loots;
    LintTable<QuillFrameWork::BossData> bosses;
    LintTexts chinese{"ch", "", false, {}};
    LintTexts english{"en", "", false, {}};

    // Files in the order problems are listed.
    std::vector<std::string> fileOrder() const;

private:
    template <class R>
    void loadTable(LintTable<R>& table, QuillFrameWork::EnumParmCsvType kind, TableProblems& problems);
    void loadTexts(LintTexts& texts, TableProblems& problems);
    template <class R>
    void checkHeader(const LintTable<R>& table, TableProblems& problems);

    std::string root_;
};

} // namespace QuillLint
