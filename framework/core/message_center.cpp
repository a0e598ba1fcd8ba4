/*
 * Keeps one shared list of node pointers in a function-local static, built on first use. The list
 * does not own its nodes, so a node has to be unregistered before it is destroyed; registering it
 * twice leaves one entry.
 */
#include "framework/core/message_center.h"

#include <algorithm>

namespace TOOLS {

std::map<std::string, std::vector<MessagingDelegate>>& MessageCenter::messages() {
    static std::map<std::string, std::vector<MessagingDelegate>> table;
    return table;
}

std::vector<MessageNode*>& MessageCenter::messageNodes() {
    static std::vector<MessageNode*> nodes;
    return nodes;
}

void MessageCenter::RegisterMessageNode(MessageNode* node) {
    auto& nodes = messageNodes();
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
        nodes.push_back(node);
    }
}

void MessageCenter::UnRegisterMessageNode(MessageNode* node) {
    std::erase(messageNodes(), node);
}

} // namespace TOOLS
