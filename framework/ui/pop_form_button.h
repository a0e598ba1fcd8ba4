#pragma once
// Makes the button on the same object open a new copy of a form template on each click.

#include "engine/core/component.h"
#include "engine/core/scene_data.h"

#include <memory>

namespace TOOLS {

class PopFormButton : public engine::Component {
    ENGINE_COMPONENT(PopFormButton, "TOOLS.PopFormButton", engine::Component)
public:
    PopFormButton() = default;
    static void Reflect(engine::TypeBuilder<PopFormButton>& t);

    std::shared_ptr<engine::Template> formPrefab;

protected:
    void Awake() override;

private:
    void PopForm();
};

} // namespace TOOLS
