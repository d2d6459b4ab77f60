#pragma once
// The verdict on eight years: band sentences, points, gold content, total, picture and texts.
#include <string>

#include "content/Tables.h"
#include "core/GameState.h"

namespace qingwu {

struct Evaluation {
    std::string healthSentence, moneySentence, abilitySentence, experienceSentence, happinessSentence,
        moralitySentence, socialSentence;
    std::string marriageSentence, marriageLabel, careerSentence, careerLabel;  // labels male only
    // The life founded a company of its own (the male career verdict, as the opportunity's ending
    // tells it).
    bool companyFounded = false;
    // Points of the possessions; empty (counting 0) when the text matches no row.
    std::string jobPoints, carPoints, housePoints, partnerPoints;
    double moneyPoints = 0;  // whole for the male variant, with its fraction for the female
    int healthPct = 0, moneyPct = 0, abilityPct = 0, experiencePct = 0, happinessPct = 0, moralityPct = 0,
        socialPct = 0, jobPct = 0, carPct = 0, housePct = 0, partnerPct = 0;
    int goldContent = 0;
    std::string totalScore;   // decimal digits, no leading blank
    std::string shownScore;   // male D (the difficulty's share of the total), female the total
    bool scored = true;
    std::string picture;      // "pict/jj01.p" …
    std::string motto;
    std::string resultText;
    std::string shareLine;
};

// Whether the love index carries the male game into marriage (a partner is needed too).
bool marries(const EndingTables& tables, const GameState& state);
// Whether the career index, the money and the social standing found a company.
bool foundsCompany(const EndingTables& tables, const GameState& state);

// Evaluates a finished game of a variant.
Evaluation evaluate(const Tables& tables, const GameState& state, Variant variant);

}  // namespace qingwu
