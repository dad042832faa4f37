#pragma once
// A toy game for the runner's tests: a table picture the test sets, a
// table that stays busy for some frames after every move, and moves the
// test scripts.
#include "tools/SimGame.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RunTest {

using QuillFrameWork::CardEventType;
using QuillFrameWork::SlotName;
using namespace QuillTools;

inline CardState card(int id, const std::string& type, int point, int maxPoint = 0) {
    CardState c;
    c.id = id;
    c.type = type;
    c.point = point;
    c.maxPoint = maxPoint ? maxPoint : point;
    c.life = 1;
    c.state = "Stay";
    return c;
}

class FakeSession : public SimSession {
public:
    TableState table;
    // What the table says once it is at rest.
    SettleFacts atRest;
    // Frames the table stays busy after a move; -1: it never comes to rest.
    int framesPerMove = 10;
    int busy = 0;
    // Frames in which the table changes by itself while it looks at rest
    // (a boss moving on after the rooms were shot clear); -1: for ever.
    int selfChanges = 0;
    std::vector<DragOption> drags;
    std::map<std::pair<SlotName, SlotName>, DragPreview> previews;
    Awaited waiting = Awaited::None;
    std::vector<int> buttons;
    std::map<int, CardRecordInfo> records;
    std::function<StepOutcome(SlotName, SlotName)> onDrag;
    std::function<StepOutcome(int)> onChoose;
    std::function<StepOutcome(ScenarioStep::ClickTarget)> onClick;
    std::vector<std::string> moves;
    long long frameCount = 0;

    FakeSession() {
        table.state = "Deal";
        atRest.playerMayAct = true;
    }

    void stepFrame() override {
        ++frameCount;
        if (busy > 0) --busy;
        if (selfChanges != 0) {
            if (selfChanges > 0) --selfChanges;
            ++table.order;
        }
    }
    long long frames() const override { return frameCount; }
    TableState tableState() override { return table; }
    SettleFacts settleFacts() override {
        SettleFacts facts = atRest;
        if (busy != 0) {
            facts.tableLockOpen = false;
            facts.lockKeys = {"CardActionMonsterCardObject7"};
            facts.answerAwaited = false;
            facts.hasResult = false;
        }
        return facts;
    }
    Awaited awaited() override { return waiting; }
    std::vector<int> popupButtons() override { return buttons; }
    std::vector<DragOption> legalDrags() override { return drags; }
    std::optional<DragPreview> preview(const DragOption& d) override {
        auto it = previews.find({d.from, d.onto});
        if (it == previews.end()) return std::nullopt;
        return it->second;
    }
    std::optional<CardRecordInfo> cardRecord(int id) override {
        auto it = records.find(id);
        if (it == records.end()) return std::nullopt;
        return it->second;
    }
    StepOutcome drag(SlotName from, SlotName onto) override {
        moves.push_back("drag " + std::string(QuillFrameWork::enumName(from)) + " " + std::string(QuillFrameWork::enumName(onto)));
        return moved(onDrag ? onDrag(from, onto) : StepOutcome::success());
    }
    StepOutcome choose(int button) override {
        moves.push_back("choose " + std::to_string(button));
        return moved(onChoose ? onChoose(button) : StepOutcome::success());
    }
    StepOutcome click(ScenarioStep::ClickTarget target) override {
        moves.push_back(target == ScenarioStep::ClickTarget::Mask ? "click mask" : "click talk");
        return moved(onClick ? onClick(target) : StepOutcome::success());
    }

private:
    StepOutcome moved(StepOutcome outcome) {
        // A pointer move takes a few frames of its own.
        for (int i = 0; i < 3; ++i) stepFrame();
        if (outcome.ok) busy = framesPerMove;
        return outcome;
    }
};

// Makes sessions from a recipe; the folder "bad" and level 99 are refused.
class FakeGame : public SimGame {
public:
    std::function<void(FakeSession&, unsigned seed)> setUp;
    std::vector<unsigned> seedsStarted;
    std::string preparedWith;

    std::string tablesWith;
    void prepare(const std::string& dir, const std::string& tables) override {
        tablesWith = tables;
        if (dir == "bad") throw SimInputError("there is no resource folder bad");
        preparedWith = dir;
    }
    void checkLevel(int level) override {
        if (level == 99) throw SimInputError("level 99 has no desk events in fake (levels: 1)");
    }
    std::unique_ptr<SimSession> start(int, unsigned seed) override {
        seedsStarted.push_back(seed);
        auto session = std::make_unique<FakeSession>();
        if (setUp) setUp(*session, seed);
        return session;
    }
};

} // namespace RunTest
