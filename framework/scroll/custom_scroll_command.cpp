#include "framework/scroll/custom_scroll_command.h"

namespace TOOLS {

void CustomScrollCommand::Reflect(engine::TypeBuilder<CustomScrollCommand>& t) {
    t.Field("list", &CustomScrollCommand::list)
        .Field("command", &CustomScrollCommand::command)
        .Field("percentage", &CustomScrollCommand::percentage)
        .Field("index", &CustomScrollCommand::index)
        .Field("time", &CustomScrollCommand::time)
        .Field("sideOffset", &CustomScrollCommand::sideOffset)
        .Method("Run", &CustomScrollCommand::Run);
}

void CustomScrollCommand::Run() {
    CustomScrollView* view = list.Lock();
    // A reference that yields no view turns the command into a no-op.
    if (view == nullptr) {
        return;
    }
    switch (command) {
    case CustomScrollCommandType::JumpToPercentage:
        view->JumpToPercentage(percentage);
        break;
    case CustomScrollCommandType::ScrollToPercentage:
        view->ScrollToPercentage(percentage, time);
        break;
    case CustomScrollCommandType::JumpToIndex:
        view->JumpToIndex(index, sideOffset);
        break;
    case CustomScrollCommandType::ScrollToIndex:
        // A time of 0 or less makes the view jump.
        view->ScrollToIndex(index, time, sideOffset);
        break;
    }
}

} // namespace TOOLS
