#pragma once

#include <QList>
#include <QVariant>
#include <memory>

// A group of items: what it holds (type: 0 live channels, 1 programmes on demand, 2 short
// videos, 3 categories) and its items in display order. The items are shared, so that a page
// changing one (a praise) changes the one the group shows; child<T>() gives an item as the
// record it is, or nullptr when it is another.
class QNVideoGroupBaseModel {
public:
    int type = 0;
    QList<QVariant> childs;

    template <typename T>
    void append(std::shared_ptr<T> child)
    {
        childs.append(QVariant::fromValue(std::move(child)));
    }
    template <typename T>
    std::shared_ptr<T> child(qsizetype i) const
    {
        return i >= 0 && i < childs.size() ? childs.at(i).value<std::shared_ptr<T>>() : nullptr;
    }
};
