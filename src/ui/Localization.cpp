/*
 * Finds texts by key through a sorted index over the caller's table, and builds numbers and
 * patterns with the marks of the language in use. The constructor, SetTable and Choose all end in
 * Apply, which settles that language, moves the generation on and tells the followers. The table
 * and the index hold views only, so the storage behind them must stay alive while they are in use.
 */
#include "ui/Localization.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace {

constexpr std::array<std::string_view, kLanguageCount> kNames = {"English", "Portuguese", "Spanish", "French", "German"};
// the keys of the languages' own names, in the order of Language
constexpr std::array<std::string_view, kLanguageCount> kOwnNameKeys = {"languageEnglish", "languagePortuguese",
                                                                       "languageSpanish", "languageFrench",
                                                                       "languageGerman"};

}  // namespace

Localization::Localization(engine::World& w) : world(w) {
  // an absent or unknown choice (a language this version does not ship) follows the device
  const std::string stored = world.settings().GetString(kSettingKey, kSystem);
  Language language;
  // Shifted by one because 0 means System: a stored "French", at place 3, gives 4.
  if (FromName(stored, language)) chosen = 1 + static_cast<int>(language);
  Apply();
}

std::string_view Localization::Name(Language language) { return kNames[static_cast<size_t>(language)]; }

bool Localization::FromName(std::string_view name, Language& out) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) {
      out = static_cast<Language>(i);
      return true;
    }
  return false;
}

void Localization::SetTable(std::span<const LocalizedString> table) {
  strings = table;
  index.clear();
  index.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) index.emplace_back(table[i].key, i);
  // Pairs with equal keys are ordered by row, so of duplicate keys the lookups find the earliest
  // row.
  std::sort(index.begin(), index.end());
  Apply();
}

bool Localization::Has(std::string_view key) const {
  const auto it = std::lower_bound(index.begin(), index.end(), key, [](const auto& e, std::string_view k) { return e.first < k; });
  return it != index.end() && it->first == key;
}

std::string_view Localization::Text(std::string_view key) const {
  const auto it = std::lower_bound(index.begin(), index.end(), key, [](const auto& e, std::string_view k) { return e.first < k; });
  // lower_bound stops at the first key not below the wanted one, so an absent key lands on a
  // neighbour or the end; both are ruled out here.
  if (it == index.end() || it->first != key) return key;
  const LocalizedString& entry = strings[it->second];
  const std::string_view text = entry.text[static_cast<size_t>(inUse)];
  // An empty translation falls back to the English text at place 0.
  return text.empty() ? entry.text[0] : text;
}

void Localization::Choose(int choice) {
  // Out-of-range choices go to the nearest end: 9 becomes 5, German.
  choice = std::clamp(choice, 0, kChoices - 1);
  chosen = choice;
  world.settings().SetString(kSettingKey, choice == 0 ? kSystem : kNames[static_cast<size_t>(choice - 1)]);
  Apply();
}

void Localization::Apply() {
  Language language = Language::English;
  if (chosen > 0) language = static_cast<Language>(chosen - 1);
  else if (!FromName(world.systemLanguage(), language)) language = Language::English;
  inUse = language;
  // the choice's own name changes even when the language stays (System to English)
  ++changes;
  // a follower may leave the list as it follows (a label whose panel closes): walk a copy
  notifying = followers;
  // The copy may still hold a follower that an earlier call took off the list, perhaps destroyed
  // since, so each one is looked up in the live list before it is called.
  for (Follower* f : notifying)
    if (std::find(followers.begin(), followers.end(), f) != followers.end()) f->LanguageChanged();
}

void Localization::Follow(Follower& follower) {
  // Following twice has no further effect, so a single Unfollow is enough.
  if (std::find(followers.begin(), followers.end(), &follower) == followers.end()) followers.push_back(&follower);
}

void Localization::Unfollow(Follower& follower) {
  followers.erase(std::remove(followers.begin(), followers.end(), &follower), followers.end());
}

std::string_view Localization::ChoiceText() const {
  return chosen == 0 ? Text("languageSystem") : Text(kOwnNameKeys[static_cast<size_t>(chosen - 1)]);
}

void Localization::AppendNumber(std::string& out, int64_t value) const {
  char digits[24];
  int n = 0;
  // the magnitude as unsigned, so the most negative value has one too
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // Digits come out lowest first. The body runs at least once, so 0 gives "0", and the largest
  // magnitude has 19 digits, within the buffer.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) out += '-';
  const std::string_view group = Text("numberGroup");
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    // Here i is the count of digits still to come: 1234567 gets its marks at i = 6 and i = 3, and
    // none after the last digit.
    if (i > 0 && i % 3 == 0) out += group;
  }
}

std::string Localization::Number(int64_t value) const {
  std::string out;
  AppendNumber(out, value);
  return out;
}

void Localization::AppendDecimal(std::string& out, double value, int decimals) const {
  decimals = std::clamp(decimals, 0, 6);
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounded before the split, so a carry reaches the whole part: 1.96 with one decimal scales to
  // 20 and gives 2 and 0, not 1 and 10.
  const double scaled = std::round(std::abs(value) * scale);
  const auto whole = static_cast<int64_t>(scaled / scale);
  auto fraction = static_cast<int64_t>(scaled - static_cast<double>(whole) * scale);
  // The sign is written here because whole has lost it: -0.5 has a whole part of 0. A value that
  // rounds to zero, such as -0.04 with one decimal, gets no minus.
  if (value < 0 && scaled > 0) out += '-';
  AppendNumber(out, whole);
  if (decimals == 0) return;
  out += Text("numberDecimal");
  char digits[8];
  // Filled from the right over the full count, which keeps leading zeros: 1.05 with two decimals
  // has fraction 5 and writes "05".
  for (int i = decimals - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.append(digits, static_cast<size_t>(decimals));
}

void Localization::Format(std::string& out, std::string_view key, std::initializer_list<Arg> args) const {
  out.clear();
  const std::string_view pattern = Text(key);
  for (size_t i = 0; i < pattern.size();) {
    // {n}: the n-th value; anything else is the text itself
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const size_t at = static_cast<size_t>(pattern[i + 1] - '0');
      // A placeholder with no matching value writes nothing but is still skipped.
      if (at < args.size()) {
        const Arg& arg = *(args.begin() + at);
        if (arg.isNumber) AppendNumber(out, arg.number);
        else out += arg.text;
      }
      i += 3;
      continue;
    }
    // The search starts one past i, so a brace that opens no placeholder is copied as text and the
    // loop still moves on.
    const size_t next = std::min(pattern.find('{', i + 1), pattern.size());
    out.append(pattern.substr(i, next - i));
    i = next;
  }
}

std::string Localization::Format(std::string_view key, std::initializer_list<Arg> args) const {
  std::string out;
  Format(out, key, args);
  return out;
}
