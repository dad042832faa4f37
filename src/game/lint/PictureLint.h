#pragma once
// Lint for card pictures: every picRes and picResInHand of the card table and
// every dialogue portrait ("C" + headID + 700) needs its animation set under
// Card/card_animator/, and the "pic:" picture that set shows needs a recipe
// under Pictures/ that reads cleanly (with every picture it uses). Two cards
// of different names that show the same picture are noted: a player tells
// cards apart by their pictures.
#include "game/lint/LintTables.h"

#include <map>
#include <set>
#include <string>

namespace QuillLint {

class PictureLint {
public:
    PictureLint(const LintTables& tables, std::string resourcesDir, TableProblems& problems)
        : tables_(tables), root_(std::move(resourcesDir)), problems_(problems) {}
    void run();

private:
    // The problem with a picture name, "" when it draws as its own recipe.
    std::string problemOf(const std::string& picture);
    std::string recipeProblem(const std::string& name, int depth);
    void noteSharedPictures();
    std::string nameOf(const QuillFrameWork::CardData& card) const;
    template <class R>
    void report(const LintTable<R>& table, const R& record, std::string_view column, const std::string& message);

    const LintTables& tables_;
    std::string root_;
    TableProblems& problems_;
    std::map<std::string, std::string> checked_;
    std::set<std::string> reported_;
};

} // namespace QuillLint
