#pragma once
// Registers the skill classes ("CardSkillObject" + effect type) and the
// condition classes ("CardConditionObject" + trigger type) by name.
namespace QuillFrameWork {
class DataUtils;

void registerSkillClassNames(DataUtils& utils);

} // namespace QuillFrameWork
