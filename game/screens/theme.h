#pragma once
// The themes the screens are drawn in: light (the default), dark and high contrast ("contrast").
//
// Where the colours live: each theme is one file, content/themes/<theme>.json, holding its colours
// by name. Texts and images name theirs in the scenes and templates (Graphic's colorName); the art
// of content/art names them as classes of the drawing (fill-NAME, stroke-NAME, stop-NAME,
// flood-NAME) and is drawn in each theme's colours when the content is built
// (cmake/generated_content.cmake); code asks ThemeColor, and the toolkit's focus ring is given
// focusRing and focusHalo. A new colour goes into all three files. The modal mask keeps its own
// colours in every theme.
//
// Using a theme makes it the engine's look (engine/assets/look.h): everything on the screen is
// drawn in its colours and pictures from the next frame on, without building anything again.
// The player's choice is kept in progress.json; --theme chooses one for a single run.

#include "engine/core/math.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game {

struct Progress;

inline constexpr std::string_view kDefaultTheme = "light";

// In the order a press of the theme button goes through them.
std::span<const std::string_view> ThemeNames();
bool IsThemeName(std::string_view name);
// The one after it, round the list; the first for a name that is no theme.
std::string_view NextTheme(std::string_view name);

// Makes the theme the look. A name that is no theme, or a theme whose file cannot be read (logged),
// leaves the look as it was and gives false.
bool UseTheme(std::string_view name);
// The theme in use; empty before the first.
std::string_view CurrentTheme();
// The current theme's colour of that name, if it has one.
std::optional<engine::Color> ThemeColor(std::string_view name);

// Start-up: the theme chosen for this run (none: the saved one), used at once, or the default.
void UseRunTheme(std::optional<std::string> chosen);
// Once the progress is read: its theme, unless one was chosen for this run. A name this version
// has no theme of (a later version's) shows the default and stays saved as it is.
void UseSavedTheme(const Progress* progress);
// The player's pick: used at once and kept in the progress.
void ChooseTheme(std::string_view name);

} // namespace Game
