/*
 * Gives gallery pictures and travels one shared payload type; a list that nothing fills stays
 * empty, so readers should expect either one to be empty.
 */
#pragma once

#include "platform/Record.h"
#include "services/station/QNTravel.h"
#include "services/station/QNTravelGallery.h"

#include <QList>

// The payload of the travel gallery and list answers.
class QNAssistTool : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QList<QNTravelGallery> pic_list MEMBER pic_list)
    Q_PROPERTY(QList<QNTravel> travel_list MEMBER travel_list)
    Q_PROPERTY(int is_end MEMBER is_end)
    Q_PROPERTY(int type MEMBER type)
public:
    QList<QNTravelGallery> pic_list;
    QList<QNTravel> travel_list;
    int is_end = 0;
    int type = 0;
    // Compares the lists element by element, so both element types need an equality operator.
    bool operator==(const QNAssistTool&) const = default;
};
