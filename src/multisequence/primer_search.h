// Multi-sequence searches (subsystem 3): one include for the window's handlers.
// The searches are plain functions; the window converts its boxes, calls them and
// writes the rows into its lists.
#pragma once

#include "multisequence/identical_unique_search.h"
#include "multisequence/length_polymorphism_search.h"
#include "multisequence/primer_conditions.h"
#include "multisequence/primer_filters.h"
#include "multisequence/sequence_records.h"
