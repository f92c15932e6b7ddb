// Registers the game
