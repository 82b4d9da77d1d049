// Whether a typed or recorded value is accepted: the counts, the span
// lengths, the scales, the shear scale with the shear diagram wanted, the
// drawing name and its characters, the S/N answers; and the one rule that
// turns letters into capitals. The screens, the beam data file and batch
// drawing all decide through these.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "model/records.h"

namespace travex {

// Letters a to z as capitals, every other character as it stands.
inline char toCapital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline void toCapitals(std::string& text) {
  for (char& c : text) c = toCapital(c);
}
// Whether `text` ends in `end`, the letters of both taken as capitals.
inline bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (toCapital(text[i]) != toCapital(end[i])) return false;
  }
  return true;
}

// An answer is "S" or "N" (typed in either case: capitals first).
inline bool isYesOrNo(std::string_view answer) { return answer == "S" || answer == "N"; }

// A count as the counts screen accepts it: a whole number from 1 to `limit`.
inline bool countAccepted(float count, int limit) {
  return count >= 1 && count <= static_cast<float>(limit) && std::floor(count) == count;
}

// A count the counts screen refuses as it refuses 0: below 1, or not whole.
inline bool countRefusedLikeZero(float count) { return !(count >= 1) || std::floor(count) != count; }

// The number a recorded count's text spells, as a single, when the whole
// text is one number; nothing for an empty text or any other.
inline std::optional<float> countTextNumber(const std::string& text) {
  double typed = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), typed);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
  return static_cast<float>(typed);
}

// A recorded count as batch drawing accepts it: accepted as above, and its
// text, where there is one and it is a number, says the same number.
inline bool recordedCountAccepted(float count, const std::string& text, int limit) {
  if (!countAccepted(count, limit)) return false;
  const std::optional<float> said = countTextNumber(text);
  return !said || *said == count;
}

// A number read from a data file that batch drawing can draw at all.
inline bool recordedNumberAccepted(float value) { return std::isfinite(value); }

// Every span has a length above 0: a negative length is refused as 0 is,
// since the diagrams would be drawn backwards over the span before. The
// moment and length scales are not 0, nor is the shear scale while the
// shear diagram is wanted. None of these, nor any other number the drawing
// uses, may be an infinity or no number at all (only a data file holds one).
inline bool spanLengthAccepted(float length) { return length > 0 && recordedNumberAccepted(length); }
inline bool scaleAccepted(float scale) { return scale != 0 && recordedNumberAccepted(scale); }
inline bool shearScaleAccepted(float shearScale, std::string_view shearWanted) {
  return shearWanted != "S" || scaleAccepted(shearScale);
}

// The characters a name field holds, besides the space: the letters, the
// digits, ":", "\\" and "/" (a blank is typed as a space but never held).
// "\\" and "/" both separate folders, on every system.
inline constexpr std::string_view nameCharacters =
    "ABCDEFGHILMNOPQRSTUVZWYJKXabcdefghilmnopqrstuvzwyjkx:\\12345678903/";
static_assert(nameCharacters.size() == 66);
inline bool isFolderSeparator(char c) { return c == '\\' || c == '/'; }
inline bool isNameCharacter(char c) { return nameCharacters.find(c) != std::string_view::npos; }

// A drawing name is accepted, by the drawing options screen on PgDn and by
// batch drawing for a recorded name, only when a name field could hold it:
// given, at most 36 characters, every one a name character.
inline bool drawingNameGiven(std::string_view name) { return !name.empty(); }
inline bool drawingNameAccepted(std::string_view name) {
  if (!drawingNameGiven(name) || name.size() > drawingNameWidth) return false;
  for (char c : name) {
    if (!isNameCharacter(c)) return false;
  }
  return true;
}

// What each rule asks of a value, as a refusal outside the screens words
// it after the value: "Scala Momento = 0: deve essere diversa da 0". The
// screens refuse with the beep alone.
namespace ruleText {
inline constexpr std::string_view spanCount = "deve essere un numero intero da 1 a 19";
inline constexpr std::string_view conditionCount = "deve essere un numero intero da 1 a 57";
inline constexpr std::string_view spanLength = "deve essere maggiore di 0";
inline constexpr std::string_view scale = "deve essere diversa da 0";
inline constexpr std::string_view shearScale = "deve essere diversa da 0 col diagramma del taglio";
inline constexpr std::string_view answer = "deve essere S o N";
inline constexpr std::string_view notANumber = "non è un numero";
inline constexpr std::string_view outOfRange = "deve essere un numero entro ±3.4E+38";
inline constexpr std::string_view drawingName =
    "deve avere al massimo 36 caratteri, lettere, cifre, \":\", \"\\\" e \"/\"";
inline constexpr std::string_view climbingName = "non può risalire a una cartella superiore (..)";
inline constexpr std::string_view folderName = "non può finire con \"\\\" o \"/\": nominerebbe una cartella";
inline constexpr std::string_view absoluteName = "è un percorso assoluto: si disegna solo con --recorded-paths";
inline constexpr std::string_view nameOnADrive = "nomina un'unità: si disegna solo con --recorded-paths";
// A scale (or the distance between the axes) that would carry a part of the
// drawing past the largest coordinate it can hold (model/drawing_limits.h):
// "porterebbe il diagramma del momento della campata 1, condizione di
// carico 2, oltre ...".
inline std::string pastLargestCoordinate(std::string_view part) {
  std::string rule("porterebbe ");
  rule.append(part).append(" oltre la coordinata più grande che il disegno scrive esatta (1E+35)");
  return rule;
}
}  // namespace ruleText

// A refused value as it is named: "Scala Momento = 0: deve essere diversa da 0".
inline std::string refusalText(std::string_view label, std::string_view value, std::string_view rule) {
  std::string text(label);
  text.append(" = ").append(value).append(": ").append(rule);
  return text;
}

// A value whose recorded number and text disagree, both named:
// "luce della campata 1: numero 1E+39 e testo 5 discordi".
inline std::string discordText(std::string_view label, std::string_view number, std::string_view text) {
  std::string message(label);
  message.append(": numero ").append(number).append(" e testo ");
  if (text.empty()) {
    message.append("vuoto");
  } else {
    message.append(text);
  }
  return message.append(" discordi");
}

}  // namespace travex
