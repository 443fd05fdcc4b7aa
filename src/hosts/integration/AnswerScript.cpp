#include "hosts/integration/AnswerScript.h"

#include <sstream>
#include <vector>

#include "http/UrlEncoding.h"
#include "platform/win/Modal.h"

namespace integrationhost {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

bool Number(const std::string& word, int& value) {
  if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(word);
  return true;
}

}  // namespace

bool QueueAnswers(const std::string& text, oxu::win::testing::Driver& driver, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    const auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    };
    size_t at = 1;
    int id = 0;
    Match match;
    if (w[0] == "dialog" && w.size() > 1 && Number(w[1], id)) {
      match = Match::Dialog(id);
      at = 2;
    } else if (w[0] == "messagebox") {
      match = Match::Kind(oxu::win::ModalKind::MessageBox);
    } else if (w[0] == "filedialog") {
      match = Match::Kind(oxu::win::ModalKind::FileDialog);
    } else {
      return fail("an answer begins with dialog TEMPLATE, messagebox or filedialog");
    }
    std::vector<Action> steps;
    while (at < w.size()) {
      const std::string& step = w[at];
      int control = 0, index = 0;
      if (step == "click" && at + 1 < w.size() && Number(w[at + 1], control)) {
        steps.push_back(Action::Click(control));
        at += 2;
      } else if (step == "text" && at + 2 < w.size() && Number(w[at + 1], control)) {
        steps.push_back(Action::SetText(control, http::FromUtf8(w[at + 2])));
        at += 3;
      } else if (step == "select" && at + 2 < w.size() && Number(w[at + 1], control) && Number(w[at + 2], index)) {
        steps.push_back(Action::Select(control, index));
        at += 3;
      } else {
        return fail("a step is click ID, text ID WORD or select ID INDEX");
      }
    }
    driver.Answer(match, std::move(steps));
  }
  return true;
}

}  // namespace integrationhost
