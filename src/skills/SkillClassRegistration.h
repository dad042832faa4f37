#pragma once
// Registers the skill classes ("CardSkillObject" + effect type, under the
// base CardSkill) and the condition classes ("CardConditionObject" + trigger
// type, under CardBaseConditionObject) by name, and the boss card kind
// ("BossCardObject", under CardObject). The lint checks the tables against
// the same names.
namespace QuillFrameWork {
class DataUtils;

void registerSkillClassNames(DataUtils& utils);

} // namespace QuillFrameWork
