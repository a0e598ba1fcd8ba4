#pragma once
// How a form presents itself: whether it is a popup, whether it hides the form below it while it
// lives, and the look of the modal mask behind it. Form templates set these values.

#include "engine/core/serial.h"

#include <cstdint>

namespace TOOLS {

enum class UIFormType : std::int32_t {
    Normal = 0,
    // While one is registered, UIManager::HasPopForm is true.
    PopUP = 1,
};

enum class UIFormShowMode : std::int32_t {
    Normal = 0,
    // The form that was on top is deactivated while this one lives.
    ReverseChange = 1,
};

enum class UIFormLucencyType : std::int32_t {
    Lucency = 0,
    TransLucency = 1,
    ImPenetrable = 2,
    // The mask turns fully transparent and is otherwise left where and as it is.
    Pentrate = 3,
};

struct UIType {
    UIFormType formType = UIFormType::Normal;
    UIFormShowMode showMode = UIFormShowMode::Normal;
    UIFormLucencyType lucencyType = UIFormLucencyType::Lucency;

    static void Reflect(engine::StructBuilder<UIType>& s) {
        s.Field("formType", &UIType::formType);
        s.Field("showMode", &UIType::showMode);
        s.Field("lucencyType", &UIType::lucencyType);
    }
};

} // namespace TOOLS

ENGINE_ENUM_NAMES(TOOLS::UIFormType, {TOOLS::UIFormType::Normal, "Normal"},
                  {TOOLS::UIFormType::PopUP, "PopUP"})
ENGINE_ENUM_NAMES(TOOLS::UIFormShowMode, {TOOLS::UIFormShowMode::Normal, "Normal"},
                  {TOOLS::UIFormShowMode::ReverseChange, "ReverseChange"})
ENGINE_ENUM_NAMES(TOOLS::UIFormLucencyType, {TOOLS::UIFormLucencyType::Lucency, "Lucency"},
                  {TOOLS::UIFormLucencyType::TransLucency, "TransLucency"},
                  {TOOLS::UIFormLucencyType::ImPenetrable, "ImPenetrable"},
                  {TOOLS::UIFormLucencyType::Pentrate, "Pentrate"})
