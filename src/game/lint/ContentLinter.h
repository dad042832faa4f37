#pragma once
// The checks across tables: references between them, orders without gaps,
// class numbers with a class, texts in both languages.
#include "game/lint/LintTables.h"

#include <set>
#include <string>
#include <string_view>

namespace QuillFrameWork {
class DataUtils;
}

namespace QuillLint {

class ContentLinter {
public:
    // `classes` holds the classes the game can create by name.
    ContentLinter(const LintTables& tables, const QuillFrameWork::DataUtils& classes, TableProblems& problems);

    void run();

    // Cards the table refills the body with; the battle cannot start without them.
    static constexpr int DefaultCardIds[] = {21, 22, 5001, 6001};
    // Texts that the game shows by fixed ids: the language names and the card kind labels.
    static constexpr int FixedTextIds[] = {44, 45, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111};

private:
    void checkConfig();
    void checkCards();
    void checkSkills();
    void checkCardEvents();
    void checkLoots();
    void checkDesks();
    void checkDeskStep(const QuillFrameWork::DeskData& desk, int bossGroupOfLevel);
    void checkDeskOrders();
    void checkTalkings();
    void checkTalkingOrders();
    void checkSights();
    void checkPostProcesses();
    void checkBosses();
    void checkTexts();

    template <class R>
    void report(const LintTable<R>& table, const R& record, std::string_view column, TableProblem::Severity severity,
                std::string message);
    template <class R>
    void error(const LintTable<R>& table, const R& record, std::string_view column, std::string message) {
        report(table, record, column, TableProblem::Severity::Error, std::move(message));
    }
    template <class R>
    void note(const LintTable<R>& table, const R& record, std::string_view column, std::string message) {
        report(table, record, column, TableProblem::Severity::Note, std::move(message));
    }

    // Each answers quietly when the referenced table itself is missing
    // (that is reported once, as its own fault).
    template <class R>
    void needCard(const LintTable<R>& table, const R& record, std::string_view column, int cardId);
    template <class R>
    void needCards(const LintTable<R>& table, const R& record, std::string_view column, const std::vector<int>& ids);
    template <class R>
    void needSkill(const LintTable<R>& table, const R& record, std::string_view column, int skillId);
    template <class R>
    void needText(const LintTable<R>& table, const R& record, std::string_view column, int textId);
    template <class R>
    void needDialogue(const LintTable<R>& table, const R& record, std::string_view column, int talkingEventID);

    std::string missingTextLanguages(int textId) const;
    void fileProblem(const std::string& file, std::string message);

    const LintTables& tables_;
    const QuillFrameWork::DataUtils& classes_;
    TableProblems& problems_;
    std::set<int> dialogues_;
    std::set<int> lootGroups_;
};

} // namespace QuillLint
