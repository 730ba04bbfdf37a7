/*
 * Registers the task base class with an empty description, since it holds no fields.
 */
#include "farm/TaskStatus.h"

FW_DEFINE_BEHAVIOUR(TaskStatus)
void TaskStatus::describe(fw::Describe<TaskStatus>&) {}
