#include "skills/CardSkillObject10.h"
