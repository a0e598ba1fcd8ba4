#pragma once
// Per-object message handlers keyed by tag. A node is listed in MessageCenter while enabled.

#include "engine/core/component.h"
#include "framework/core/messaging_delegate.h"

#include <map>
#include <string>
#include <vector>

namespace TOOLS {

class MessageNode : public engine::Component {
    ENGINE_COMPONENT(MessageNode, "TOOLS.MessageNode", engine::Component)
public:
    // A tag stays a key until ClearAllListener, even when its list is empty.
    std::map<std::string, std::vector<MessagingDelegate>> messageDic;

    void AddMessageListener(const std::string& tag, const MessagingDelegate& message);
    // Removes the last occurrence of `message`.
    void RemoveMessageListener(const std::string& tag, const MessagingDelegate& message);
    void RemoveMessageListener(const std::string& tag);
    void ClearAllListener();
    // Calls the tag's handlers in the order they were added; an exception stops the rest and
    // passes on to the caller.
    void Handle(const std::string& messageTag, MessageData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TOOLS
