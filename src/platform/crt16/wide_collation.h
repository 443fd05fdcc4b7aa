// Locale collation of the wide runtime: texts ordered as the user's language orders them (ICU's
// collator of the default locale), with or without regard to letter case.
#pragma once

int wcscoll(const char16_t* a, const char16_t* b);
int _wcsicoll(const char16_t* a, const char16_t* b);
