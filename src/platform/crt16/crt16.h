// The whole wide C runtime in one include.
#pragma once

#include "platform/crt16/code_pages.h"
#include "platform/crt16/runtime_locale.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_numbers.h"
#include "platform/crt16/wide_printf.h"
#include "platform/crt16/wide_scanf.h"
#include "platform/crt16/wide_collation.h"
#include "platform/crt16/wide_string.h"
#include "platform/crt16/wide_time.h"
