/*
 * Each button's toggled signal drives the group: one going down raises the others, whose own
 * signals return at once, so the chain ends there.
 */
#include "app/ToolButtonGroup.h"

#include <QToolButton>

void ToolButtonGroup::add(QToolButton* button) {
    button->setCheckable(true);
    buttons.push_back(button);
    connect(button, &QToolButton::toggled, this,
            [this, button](bool down) { toggled(button, down); });
}

void ToolButtonGroup::toggled(QToolButton* button, bool down) {
    if (!down) return;
    for (QToolButton* other : buttons) {
        if (other == button || !other->isChecked()) continue;
        other->setChecked(false);
        if (onRaised) onRaised(other);
    }
}
