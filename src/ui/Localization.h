#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WorldService.h"

namespace engine {
class World;
}

// The languages the game ships, in the order the language control cycles them after "System".
enum class Language { English, Portuguese, Spanish, French, German };
inline constexpr int kLanguageCount = 5;

// One text of the screens, keyed by name, in every shipped language in the order of Language.
struct LocalizedString {
  std::string_view key;
  std::array<std::string_view, kLanguageCount> text;
};

// The language the screens speak and their texts in it. The player's choice is "System" (the
// device's language, English when the game does not ship that one) or one of the languages; it
// lives in the stored settings under "language" and takes effect at once: every change moves
// generation() on, and the labels that follow it read their texts again.
class Localization : public engine::WorldService {
 public:
  static constexpr std::string_view kSettingKey = "language";
  static constexpr std::string_view kSystem = "System";
  static constexpr int kChoices = kLanguageCount + 1;  // "System", then each language

  explicit Localization(engine::World& world);

  // The game's table of texts (the content gives it as it builds the scene).
  void SetTable(std::span<const LocalizedString> table);
  std::span<const LocalizedString> table() const { return strings; }

  // The key's text in the language in use; the key itself when the table has no such text,
  // so that a missing one shows on screen rather than a blank.
  std::string_view Text(std::string_view key) const;
  bool Has(std::string_view key) const;

  Language language() const { return inUse; }
  // 0 for "System", then 1 + the language's place in Language.
  int choice() const { return chosen; }
  void Choose(int choice);
  // The language control's press: System, then each language, then System again.
  void NextChoice() { Choose((chosen + 1) % kChoices); }
  // The choice as the language control names it: "System" in the language in use, or the
  // language's own name for itself ("Português").
  std::string_view ChoiceText() const;
  // Grows whenever the language in use, the choice or the table changes.
  uint32_t generation() const { return changes; }

  // What shows a text of the table: told at once when the language changes.
  class Follower {
   public:
    virtual void LanguageChanged() = 0;

   protected:
    ~Follower() = default;
  };
  void Follow(Follower& follower);
  void Unfollow(Follower& follower);

  // A value placed in a text: a whole number (grouped in thousands the language's way) or text.
  struct Arg {
    Arg(int64_t n) : number(n), isNumber(true) {}
    Arg(int n) : number(n), isNumber(true) {}
    Arg(size_t n) : number(static_cast<int64_t>(n)), isNumber(true) {}
    Arg(std::string_view s) : text(s) {}
    Arg(const char* s) : text(s) {}
    Arg(const std::string& s) : text(s) {}
    int64_t number = 0;
    std::string_view text;
    bool isNumber = false;
  };
  // The key's text with {0}, {1}, ... replaced by the values, written into out (cleared first).
  // Within out's capacity nothing is allocated, so a label may follow a number every frame.
  void Format(std::string& out, std::string_view key, std::initializer_list<Arg> args) const;
  std::string Format(std::string_view key, std::initializer_list<Arg> args) const;
  // A whole number, grouped in thousands ("1,234", "1.234", "1 234").
  void AppendNumber(std::string& out, int64_t value) const;
  std::string Number(int64_t value) const;
  // A number with a fixed count of decimals and the language's decimal mark ("0.5", "0,5").
  void AppendDecimal(std::string& out, double value, int decimals) const;

  // The English name of a language, as the system language is given ("Portuguese").
  static std::string_view Name(Language language);
  // The language of an English name; false for a language the game does not ship.
  static bool FromName(std::string_view name, Language& out);

 private:
  void Apply();

  engine::World& world;
  std::span<const LocalizedString> strings;
  std::vector<std::pair<std::string_view, size_t>> index;  // sorted by key
  int chosen = 0;
  Language inUse = Language::English;
  uint32_t changes = 0;
  std::vector<Follower*> followers, notifying;
};
