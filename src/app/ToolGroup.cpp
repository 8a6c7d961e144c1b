/*
 * A button going down raises whichever other is checked; the signal that raising sends comes back
 * with down false and stops there.
 */
#include "app/ToolGroup.h"

#include <QToolButton>

void TToolGroup::Add(QToolButton* button) {
    button->setCheckable(true);
    buttons.push_back(button);
    connect(button, &QToolButton::toggled, this,
            [this, button](bool down) { Toggled(button, down); });
}

void TToolGroup::Toggled(QToolButton* button, bool down) {
    if (!down) return;
    for (QToolButton* other : buttons) {
        if (other == button || !other->isChecked()) continue;
        other->setChecked(false);
        if (OnRaised) OnRaised(other);
    }
}
