#pragma once

#include <QString>

#include <exception>

// What the user reads about a failure: the engine's Russian message, and a Russian one for
// running out of memory (whose own text is English and says nothing to the user).
QString failureText(const std::exception& failure);
