/*
 * Answers questions about the user's locale from the environment, with ICU splitting the locale
 * name into language and country. Each call reads the environment anew, as nothing is cached. The
 * answer is built as a narrow string, then measured and copied under the size rules of the system
 * call; an empty answer means failure.
 */
#include "platform/crt16/locale_info.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr LCID kUserDefault = 0x0400;
constexpr LCID kSystemDefault = 0x0800;

// The abbreviations that are not simply the language's ISO 639-2 code in capitals.
struct Abbreviation {
  const char* language;
  const char* country;  // "" for any
  const char* code;
};
// Searched from the top, and the first match wins, so a language's rows with a country must stand
// before its row with "". pt_BR finds PTB, while pt_PT falls through to PTG.
constexpr Abbreviation kAbbreviations[] = {
    {"en", "GB", "ENG"}, {"en", "AU", "ENA"}, {"en", "CA", "ENC"}, {"en", "NZ", "ENZ"}, {"en", "IE", "ENI"},
    {"en", "ZA", "ENS"}, {"en", "", "ENU"},   {"de", "CH", "DES"}, {"de", "AT", "DEA"}, {"de", "LU", "DEL"},
    {"de", "LI", "DEC"}, {"fr", "BE", "FRB"}, {"fr", "CA", "FRC"}, {"fr", "CH", "FRS"}, {"fr", "LU", "FRL"},
    {"es", "MX", "ESM"}, {"es", "", "ESN"},   {"it", "CH", "ITS"}, {"nl", "BE", "NLB"}, {"pt", "BR", "PTB"},
    {"pt", "", "PTG"},   {"zh", "TW", "CHT"}, {"zh", "HK", "ZHH"}, {"zh", "", "CHS"},   {"sv", "", "SVE"},
    {"da", "", "DAN"},   {"nb", "", "NOR"},   {"no", "", "NOR"},   {"pl", "", "PLK"},   {"cs", "", "CSY"},
    {"tr", "", "TRK"},   {"el", "", "ELL"},   {"he", "", "HEB"},   {"ar", "", "ARA"},   {"ko", "", "KOR"},
    {"ja", "", "JPN"},
};

// The locale the user's environment names, as ICU reads it.
std::string UserLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      std::string locale = value;
      // Cutting comes before the comparison, so "C.UTF-8" also counts as "C"; "de_DE.UTF-8"
      // becomes "de_DE".
      locale = locale.substr(0, locale.find_first_of(".@"));  // no code set or modifier
      return locale == "C" || locale == "POSIX" ? "en_US" : locale;
    }
  }
  return "en_US";
}

std::string Answer(LCTYPE kind) {
  const std::string locale = UserLocale();
  char language[ULOC_LANG_CAPACITY] = {}, country[ULOC_COUNTRY_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(locale.c_str(), language, sizeof language, &status);
  status = U_ZERO_ERROR;
  uloc_getCountry(locale.c_str(), country, sizeof country, &status);
  if (!language[0]) std::strcpy(language, "en");
  switch (kind) {
    case LOCALE_SISO639LANGNAME: return language;
    case LOCALE_SISO3166CTRYNAME: return country[0] ? country : "US";
    case LOCALE_SABBREVLANGNAME: {
      for (const Abbreviation& a : kAbbreviations) {
        if (std::strcmp(a.language, language) == 0 && (!a.country[0] || std::strcmp(a.country, country) == 0)) {
          return a.code;
        }
      }
      // Languages without a matching row use their ISO code: de_DE has no row, gives "deu" and so
      // DEU. ICU returns an empty string for a language it does not know, which ends as ENU.
      std::string code = uloc_getISO3Language(locale.c_str());
      std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
      return code.size() == 3 ? code : "ENU";
    }
    default: return {};
  }
}

}  // namespace

int GetLocaleInfoW(LCID locale, LCTYPE kind, LPWSTR buffer, int size) {
  if ((locale != kUserDefault && locale != kSystemDefault) || size < 0) return 0;
  const std::string answer = Answer(kind);
  if (answer.empty()) return 0;
  const int needed = static_cast<int>(answer.size()) + 1;
  if (size == 0) return needed;
  // ENU needs 4 units with its terminator; a buffer of 3 gets 0 and stays untouched.
  if (buffer == nullptr || size < needed) return 0;
  std::copy(answer.begin(), answer.end(), buffer);
  buffer[answer.size()] = u'\0';
  return needed;
}
