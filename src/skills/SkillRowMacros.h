#pragma once

// Shorthand for the catalogue tables only (included by the row files, nowhere else).
//   F(expr)  a hook formula over the skill s: L(s), S(s), G(s), H(s, n), Fl(k, x), Min(a, b)
//   K(v)     a constant hook
//   HV(n)    a description value: hook n as it stands

#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"

#define F(expr) [](::game::Skill& s) -> int { return (expr); }
#define K(v) nullptr, (v)
#define HV(n) F(H(s, n))
