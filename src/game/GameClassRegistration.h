#pragma once
// Everything the game makes by name, registered in one place before the
// first scene: the component kinds of every folder (templates name them)
// and the class registry (tables name card kinds, skills, conditions, data
// handlers). Safe to call more than once; the class registry is filled once
// per registry instance. A name registered twice throws std::logic_error.
void registerGameClasses();
