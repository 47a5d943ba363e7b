#pragma once

#include "platform/BubbleData.h"

namespace platform {

class BubbleTableView;

// Gives a chat-bubble table its messages when it reloads.
class BubbleTableViewDataSource {
public:
    virtual ~BubbleTableViewDataSource() = default;
    virtual int rowsForBubbleTable(BubbleTableView* tableView) = 0;
    virtual BubbleData bubbleTableViewDataForRow(BubbleTableView* tableView, int row) = 0;
};

} // namespace platform
