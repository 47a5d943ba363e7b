/*
 * Carries out a segue by handing the destination page to the source's navigation controller, or
 * else to the source itself.
 */
#include "platform/StoryboardSegue.h"

#include "platform/NavigationController.h"
#include "platform/ViewController.h"

namespace platform {

StoryboardSegue::StoryboardSegue(const QString& identifier, ViewController* source, ViewController* destination)
    : m_identifier(identifier)
    , m_source(source)
    , m_destination(destination)
{
}

void StoryboardSegue::perform()
{
    // A QPointer turns null when its page is deleted, so a segue that outlives either page does
    // nothing.
    if (!m_source || !m_destination)
        return;
    if (NavigationController* navigation = m_source->navigationController())
        navigation->pushViewController(m_destination, true);
    else
        m_source->presentViewController(m_destination, true);
}

} // namespace platform
