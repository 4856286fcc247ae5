#include "TestDialog.h"
