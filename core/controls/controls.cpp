// The custom controls of the main program.
