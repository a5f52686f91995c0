// A report header that reaches into a sibling layer: the layering check must refuse it too.
#pragma once

#include "content/area_menu.h"
#include "lists/list_menu.h"
