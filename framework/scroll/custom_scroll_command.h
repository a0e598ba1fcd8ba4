#pragma once
// One navigation call on a custom scroll view, set up in scene data and run by name (a button's
// onClick bound to Run): event listeners carry one argument at most, and the navigation calls
// take up to three.

#include "engine/core/component.h"
#include "framework/scroll/custom_scroll_view.h"

#include <cstdint>

namespace TOOLS {

enum class CustomScrollCommandType { JumpToPercentage, ScrollToPercentage, JumpToIndex, ScrollToIndex };

class CustomScrollCommand : public engine::Component {
    ENGINE_COMPONENT(CustomScrollCommand, "TOOLS.CustomScrollCommand", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollCommand>& t);

    engine::Ref<CustomScrollView> list;
    CustomScrollCommandType command = CustomScrollCommandType::JumpToPercentage;
    float percentage = 0.0f;
    std::int32_t index = 0; // a slot number: heads come first
    float time = 0.0f;
    float sideOffset = 0.5f;

    void Run();
};

} // namespace TOOLS

ENGINE_ENUM_NAMES(TOOLS::CustomScrollCommandType,
                  {TOOLS::CustomScrollCommandType::JumpToPercentage, "JumpToPercentage"},
                  {TOOLS::CustomScrollCommandType::ScrollToPercentage, "ScrollToPercentage"},
                  {TOOLS::CustomScrollCommandType::JumpToIndex, "JumpToIndex"},
                  {TOOLS::CustomScrollCommandType::ScrollToIndex, "ScrollToIndex"})
