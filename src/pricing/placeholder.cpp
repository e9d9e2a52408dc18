// Pricing (being built).
