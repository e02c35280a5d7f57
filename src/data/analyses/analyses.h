#pragma once

// The result records and pure functions of the analyses: ranking texts,
// compatibility, interview analysis, dashboard and statistics figures and the
// achievement board.

#include "data/analyses/achievement_levels.h"
#include "data/analyses/analysis_text.h"
#include "data/analyses/compatibility_profile.h"
#include "data/analyses/dashboard_figures.h"
#include "data/analyses/interview_analysis.h"
#include "data/analyses/ranking_texts.h"
