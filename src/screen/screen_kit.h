// The shared screen kit: bar menu, frames and boxes, key reader, pager, palette, screen
// snapshots, text helpers.
// One header for the callers; the pieces live in their own files.
#pragma once

#include "screen/bar_menu.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/menu_table.h"
#include "screen/pager.h"
#include "screen/paint.h"
#include "screen/palette.h"
#include "screen/screen_snapshot.h"
#include "screen/text_rules.h"
