#pragma once

class ControlModel;
class QWidget;

// Binds the widget of every control in quor::kControls, found under `root`
// by its objectName, to the model both ways: the user's moves go to the
// model, the model's changes come back to the widget with its signals
// blocked, so nothing echoes. Throws when a control's widget is missing.
void bindControls(QWidget &root, ControlModel &model);
