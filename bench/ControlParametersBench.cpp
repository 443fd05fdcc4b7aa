// A parameter block of every key, applied to a sited viewer control through OrlixXParams (which
// also closes the file, clears the errors and lays the window out) against the same block read
// by a parameter object of the same control alone. Both sides must leave every key with the
// same value; the runs alternate, and each side reports its fastest and its median run.
#include <cstdio>
#include <string>

#include "PairedRuns.h"
#include "SitedViewer.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyTable.h"
#include "platform/com/Bstr.h"

namespace {

// "name=default" for every key of the table, one a line.
OXU::DLString EveryKeyBlock(int& keys) {
  OXU::DLString block;
  keys = 0;
  for (int index = 0; index < OXU::kParameterKeySlots; ++index) {
    const OXU::ParameterKeyRecord key = OXU::GetParameterKey(index);
    if (key.index < 0) continue;
    ++keys;
    block += key.name;
    block += u"=";
    block += key.defaultText;
    block += u"\n";
  }
  return block;
}

// The first key whose value differs between the two objects, or -1.
int FirstDifference(const OXU::CControlParameters& a, const OXU::CControlParameters& b) {
  for (int index = 0; index < OXU::kParameterKeySlots; ++index) {
    if (OXU::GetParameterKey(index).index < 0) continue;
    if (a.GetValue(index).text.Compare(b.GetValue(index).text.GetData()) != 0) return index;
  }
  return -1;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    bench::SitedViewer sited;
    if (sited.control == nullptr) {
      std::printf("control parameters: FAILED: the control cannot be made\n");
      return 1;
    }
    const auto& viewer = sited.viewer;
    auto* control = sited.control;

    int keys = 0;
    const OXU::DLString block = EveryKeyBlock(keys);
    const com::Bstr text(std::u16string_view(block.GetData(), static_cast<size_t>(block.GetLength())));
    OXU::CControlParameters alone(control);
    const bench::PairedTimes t = bench::TimePairs(
        15, [&] { viewer->put_OrlixXParams(text.Get()); }, [&] { alone.ParseParameterBlock(block); });
    const int differs = FirstDifference(*control->GetParameters(), alone);
    if (differs >= 0) {
      std::printf("control parameters: FAILED: the key %s differs\n",
                  std::string(OXU::GetParameterKey(differs).name.GetData(),
                              OXU::GetParameterKey(differs).name.GetData() + OXU::GetParameterKey(differs).name.GetLength())
                      .c_str());
      status = 1;
    } else {
      std::printf("%-26s %5s %s\n", "parameter block", "keys", bench::PairHeader("control", "parameters").c_str());
      std::printf("%-26s %5s %s\n", "", "", bench::PairUnits().c_str());
      std::printf("%-26s %5d %s\n", "every key at its default", keys, bench::PairColumns(t).c_str());
    }
  }
  CoUninitialize();
  return status;
}
