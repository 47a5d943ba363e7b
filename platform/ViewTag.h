#pragma once

class QWidget;

namespace platform {

// The phone's view tags: an integer a view carries (0 unless set) and the search for a view
// by its tag among a view and its descendants.
class ViewTag {
public:
    static int tag(const QWidget* view);
    static void setTag(QWidget* view, int tag);
    // The view itself when it has the tag, else the first descendant that has it (depth
    // first, in the order the children were added); nullptr when none has.
    static QWidget* viewWithTag(QWidget* root, int tag);
};

} // namespace platform
