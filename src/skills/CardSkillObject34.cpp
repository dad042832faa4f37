#include "skills/CardSkillObject34.h"
