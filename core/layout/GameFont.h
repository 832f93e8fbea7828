#pragma once
// The game's two front-end fonts as far as the layout needs them: how wide
// each character is and which character is drawn. The heading font draws
// the menu's rows, their values and the title, in capitals only; the
// standard font draws a Label's paragraph and the save-slot rows, with
// lower-case letters of their own. Widths are the game's own, in screen
// units at scale 1; a face is drawn at a scale across and down.

#include <cstdint>
#include <string>

namespace qm {

enum class GameFace { Heading, Standard };

// A line of either face at scale 1 down is 20 units tall, and the lines of
// a wrapped text lie 18 units apart; both grow with the scale down.
constexpr double kFaceLineHeight = 20.0;
constexpr double kFaceLineSpacing = 18.0;

// The width at scale 1 of the character of the game's text code code
// (32..241; below 32 nothing is drawn and the width is 0, beyond 241 the
// width of 241).
[[nodiscard]] int CodeWidth(GameFace face, std::uint8_t code);

// The width at scale 1 of a character as the editor holds it (Windows-1252),
// through the game's code for it.
[[nodiscard]] int CharacterWidth(GameFace face, char character);

// The character that face draws for a Windows-1252 character: in the
// heading font the capital of a letter, accented ones included; otherwise
// the character itself.
[[nodiscard]] char DrawnCharacter(GameFace face, char character);

// The text without its formatting tokens: whatever lies between two '~'
// characters, the two included, is neither drawn nor measured. A '~' that
// no other follows is kept as a character.
[[nodiscard]] std::string WithoutTokens(const std::string& text);

} // namespace qm
