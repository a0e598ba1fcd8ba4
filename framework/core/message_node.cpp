#include "framework/core/message_node.h"

#include "framework/core/message_center.h"

#include <algorithm>

namespace TOOLS {

void MessageNode::AddMessageListener(const std::string& tag, const MessagingDelegate& message) {
    // The lookup creates the tag's entry even when the handler is empty and is not stored.
    auto& list = messageDic[tag];
    if (message) {
        list.push_back(message);
    }
}

void MessageNode::RemoveMessageListener(const std::string& tag, const MessagingDelegate& message) {
    auto it = messageDic.find(tag);
    if (it == messageDic.end()) {
        return;
    }
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), message);
    if (last != list.rend()) {
        // A reverse iterator's base() lies one place past its element, so it is advanced once
        // first. Removing A from [A, B, A] finds index 2, whose base() is 3; after the step it is
        // 2, the element to erase.
        list.erase(std::next(last).base());
    }
}

void MessageNode::RemoveMessageListener(const std::string& tag) {
    if (auto it = messageDic.find(tag); it != messageDic.end()) {
        it->second.clear();
    }
}

void MessageNode::ClearAllListener() {
    messageDic.clear();
}

void MessageNode::Handle(const std::string& messageTag, MessageData& data) {
    auto it = messageDic.find(messageTag);
    if (it == messageDic.end() || it->second.empty()) {
        return;
    }
    // A handler may change the lists; the message goes to the handlers listed when it was sent.
    const std::vector<MessagingDelegate> handlers = it->second;
    for (const MessagingDelegate& handler : handlers) {
        handler(data);
    }
}

void MessageNode::OnEnable() {
    MessageCenter::RegisterMessageNode(this);
}
void MessageNode::OnDisable() {
    MessageCenter::UnRegisterMessageNode(this);
}

} // namespace TOOLS
