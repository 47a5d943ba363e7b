#pragma once

#include <QPointer>
#include <QString>

namespace platform {

class ViewController;

// A transition a storyboard names for a scene: from the page that performs it to a new page of
// the destination scene. perform() shows the destination: pushed, animated, on the source's
// navigation controller, or presented over the source when it has none.
class StoryboardSegue {
public:
    StoryboardSegue(const QString& identifier, ViewController* source, ViewController* destination);
    virtual ~StoryboardSegue() = default;

    QString identifier() const { return m_identifier; }
    ViewController* sourceViewController() const { return m_source; }
    ViewController* destinationViewController() const { return m_destination; }

    virtual void perform();

private:
    QString m_identifier;
    QPointer<ViewController> m_source;
    QPointer<ViewController> m_destination;
};

} // namespace platform
