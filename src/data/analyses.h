#pragma once

// The result records and pure functions of the analyses: ranking texts,
// compatibility, interview analysis, dashboard and statistics figures and the
// achievement board.

#include "data/achievement_levels.h"
#include "data/analysis_text.h"
#include "data/compatibility_profile.h"
#include "data/dashboard_figures.h"
#include "data/interview_analysis.h"
#include "data/ranking_texts.h"
