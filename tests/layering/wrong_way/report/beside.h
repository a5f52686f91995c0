// A report header that reaches into a sibling layer: the layering check must refuse it too.
#pragma once

#include "content/area_menu.h"
#include "lists/list_menu.h"

// It reads a sibling's state, here through a test's name of the Program.
inline int Entries(q::test::TestProgram& t) { return t.p.lists.Count; }
