#pragma once

// One "|"-separated record text of the player record: the entry records of the task
// screen ("key|state|level[|note]"), the state records ("state|value") and the skill
// slot texts. Splitting keeps empty fields, so reading and writing round-trip.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class EntryRecordText {
 public:
  static constexpr char kSeparator = '|';

  EntryRecordText() = default;
  explicit EntryRecordText(std::string_view text);
  explicit EntryRecordText(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  // A whole number from a decimal text (optional sign), or fallback when it is not one.
  static int ParseWholeOr(std::string_view text, int fallback);

  // Splits at every occurrence of sep; "a||b" gives three fields, "" gives one empty field.
  static std::vector<std::string> Split(std::string_view text, char sep);

  size_t FieldCount() const { return fields_.size(); }
  bool HasField(size_t i) const { return i < fields_.size(); }
  // The field, or the empty text when the record is shorter.
  const std::string& Field(size_t i) const;
  // The field as a whole number, or fallback when it is absent or not a decimal number.
  int FieldInt(size_t i, int fallback) const;
  const std::string& Key() const { return Field(0); }
  const std::vector<std::string>& Fields() const { return fields_; }

  void Append(std::string value) { fields_.push_back(std::move(value)); }
  std::string ToText() const;

 private:
  std::vector<std::string> fields_;
};

}  // namespace game
