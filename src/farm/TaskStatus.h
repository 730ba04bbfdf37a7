#pragma once
// What a farm task tells those who watch it from outside (the autoplay bot): the text that
// shows how far it has come. Watchers find the tasks with world.findComponents<TaskStatus>()
// and read the live one (the task of the mounted implement), never a task class by name.

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class TaskStatus : public fw::Behaviour {
    FW_BEHAVIOUR(TaskStatus)
  public:
    // The task's progress text, or nullptr when it has none.
    virtual const fw::TextLabel* progressText() const = 0;
};
