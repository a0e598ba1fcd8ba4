#pragma once
// The registry of enabled message nodes. Nothing in the game raises a message; senders call
// Handle on a node they hold.

#include "framework/core/messaging_delegate.h"

#include <map>
#include <string>
#include <vector>

namespace TOOLS {

class MessageNode;

class MessageCenter {
public:
    MessageCenter() = delete;

    static std::map<std::string, std::vector<MessagingDelegate>>& messages();
    static std::vector<MessageNode*>& messageNodes();

    static void RegisterMessageNode(MessageNode* node);
    static void UnRegisterMessageNode(MessageNode* node);
};

} // namespace TOOLS
