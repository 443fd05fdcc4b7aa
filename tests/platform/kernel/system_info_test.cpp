// Clock, GUIDs and UUIDs, environment and memory status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/guid.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/memory_status.h"
#include "platform/kernel/rpc_uuid.h"

namespace {

TEST(KernelClock, TickCountAdvancesAndLocalTimeIsToday) {
  const ULONGLONG first = GetTickCount64();
  struct timespec pause {0, 5 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  // The pause is 5,000,000 ns, or 5 ms. Counting in whole milliseconds cannot lose one: from 10.9
  // to 15.9 the ticks go from 10 to 15.
  EXPECT_GE(GetTickCount64() - first, 5u);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const time_t seconds = time(nullptr);
  tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0, while SYSTEMTIME holds them as written: a tm_year
  // of 100 is 2000.
  EXPECT_EQ(now.wYear, local.tm_year + 1900);
  EXPECT_EQ(now.wMonth, local.tm_mon + 1);
  EXPECT_LT(now.wMilliseconds, 1000);
}

TEST(KernelGuid, NewGuidsAreRandomVersion4) {
  GUID a{}, b{};
  EXPECT_EQ(CoCreateGuid(&a), S_OK);
  EXPECT_EQ(CoCreateGuid(&b), S_OK);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
  // The version sits in the top four bits of Data3: 0x4ABC >> 12 is 4.
  EXPECT_EQ(a.Data3 >> 12, 4);
  // The top two bits must be 1 and 0, so this byte lies between 0x80 and 0xBF.
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(KernelUuid, RandomUuidsAndTheirText) {
  UUID a{}, b{};
  ASSERT_EQ(UuidCreate(&a), RPC_S_OK);
  ASSERT_EQ(UuidCreate(&b), RPC_S_OK);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
  unsigned char* text = nullptr;
  ASSERT_EQ(UuidToStringA(&a, &text), RPC_S_OK);
  // Copied before the text is freed, because the pattern check comes after that.
  const std::string made(reinterpret_cast<char*>(text));
  EXPECT_EQ(RpcStringFreeA(&text), RPC_S_OK);
  // The free call takes the address of the pointer so that it can also set it to null.
  EXPECT_EQ(text, nullptr);
  // Version 4 and the RFC 4122 variant: random, not made of a clock and a network address.
  EXPECT_TRUE(std::regex_match(made, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << made;
  EXPECT_EQ(UuidCreate(nullptr), RPC_S_INVALID_ARG);
}

TEST(KernelEnvironment, ReadsVariablesAndStandsHomeInForTheProfile) {
  ::setenv("OXU_TEST_VARIABLE", "value", 1);
  char16_t buffer[64];
  EXPECT_EQ(GetEnvironmentVariableW(u"OXU_TEST_VARIABLE", buffer, 64), 5u);
  EXPECT_EQ(std::u16string(buffer), u"value");
  // "value" needs 5 places and a terminator. A buffer that is too small gets the size with the
  // terminator, 6, while success above returned 5 without it.
  EXPECT_EQ(GetEnvironmentVariableW(u"OXU_TEST_VARIABLE", buffer, 3), 6u);
  // Zero alone does not give the reason, so the last error is checked as well.
  EXPECT_EQ(GetEnvironmentVariableW(u"OXU_NOT_SET_ANYWHERE", buffer, 64), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

  ::unsetenv("USERPROFILE");
  ::setenv("HOME", "/home/someone", 1);
  // With USERPROFILE unset the answer comes from HOME, and "/home/someone" has 13 characters.
  EXPECT_EQ(GetEnvironmentVariableW(u"USERPROFILE", buffer, 64), 13u);
  EXPECT_EQ(std::u16string(buffer), u"/home/someone");
}

TEST(KernelEnvironment, SetsAndRemovesVariables) {
  ASSERT_TRUE(SetEnvironmentVariableW(u"OXU_TEST_SET", u"a:\u00e9"));
  // U+00E9 has to arrive in the process environment as its two UTF-8 bytes, C3 A9.
  EXPECT_STREQ(::getenv("OXU_TEST_SET"), "a:\xc3\xa9");
  // A null value removes the variable, so getenv finds nothing rather than an empty string.
  ASSERT_TRUE(SetEnvironmentVariableW(u"OXU_TEST_SET", nullptr));
  EXPECT_EQ(::getenv("OXU_TEST_SET"), nullptr);
  // The equals sign divides name from value in the environment, so a name cannot contain one.
  EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
  EXPECT_FALSE(SetEnvironmentVariableW(u"", u"x"));
}

TEST(KernelMemory, ReportsMachineAndProcessMemory) {
  MEMORYSTATUSEX status{};
  EXPECT_FALSE(GlobalMemoryStatusEx(&status));  // the length must be set
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GT(status.ullTotalPhys, 0u);
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
  // The load is a percentage.
  EXPECT_LE(status.dwMemoryLoad, 100u);

  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_GT(counters.WorkingSetSize, 0u);
  EXPECT_GE(counters.PeakWorkingSetSize, counters.WorkingSetSize);
  EXPECT_LT(counters.WorkingSetSize, status.ullTotalPhys);
}

}  // namespace
