// A store header that reaches up into the shell: the layering check must refuse it.
#pragma once

#include "platform/files.h"
#include "program.h"
#include "shell/main_loop.h"
